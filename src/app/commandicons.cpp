#include "commandicons.h"

#include <QApplication>
#include <QStyle>

namespace CommandIcons {

QIcon icon(int index)
{
    static const QStyle::StandardPixmap pixmaps[] = {
        QStyle::SP_DialogResetButton,    QStyle::SP_TitleBarMaxButton,  QStyle::SP_DialogCloseButton,
        QStyle::SP_FileDialogDetailedView, QStyle::SP_FileDialogInfoView, QStyle::SP_MessageBoxInformation,
        QStyle::SP_DialogHelpButton,     QStyle::SP_BrowserReload,      QStyle::SP_ComputerIcon,
    };
    if (index < 0 || index >= int(std::size(pixmaps)))
        return QIcon();
    return QApplication::style()->standardIcon(pixmaps[index]);
}

}
