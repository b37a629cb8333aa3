/*
 * The not-open check and its message, shared by every media player.
 */
#include "mediaplayer.h"

#include "apperror.h"

QString MediaPlayer::notOpenMessage()
{
    return QStringLiteral("Медиафайл не открыт: сначала откройте его.");
}

void MediaPlayer::requireOpen() const
{
    if (!isOpen())
        throw AppError(notOpenMessage());
}
