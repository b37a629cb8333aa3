/*
 * Keeps the view of one module that the main window and the workspace share, and builds every file
 * path of it from the stored module folder through moduleFile. fill stores the folder, lists the
 * catalogue afresh and forgets the shown lesson and picture. refresh relists from the old
 * catalogue. Both emit catalogueChanged so each window redraws its lists. Media commands go to the
 * one player inside Messages::reporting.
 */
#include "moduleviewstate.h"

#include "mediaplayer.h"
#include "messages.h"
#include "paths.h"

ModuleViewState::ModuleViewState(MediaPlayer &mediaPlayer, QObject *parent)
    : QObject(parent), m_mediaPlayer(mediaPlayer)
{
}

void ModuleViewState::run(const std::function<void()> &command)
{
    // Calling an empty std::function would throw std::bad_function_call, so an unset command is
    // skipped instead.
    if (command)
        command();
}

void ModuleViewState::fill(const QString &modulePath)
{
    m_modulePath = modulePath;
    m_catalogue = FillCatalogue(modulePath);
    m_lessonShown = false;
    m_pictureIndex = -1;
    Q_EMIT catalogueChanged();
}

void ModuleViewState::refresh()
{
    m_catalogue = RefreshCatalogue(m_modulePath, m_catalogue);
    Q_EMIT catalogueChanged();
}

QString ModuleViewState::moduleFile(const QString &name) const
{
    return Paths::resolve(Paths::join(m_modulePath, u'\\' + name));
}

QString ModuleViewState::lessonPath(const QString &caption) const
{
    return moduleFile(caption + u".rtf"_qs);
}

QString ModuleViewState::picturePath(const QString &entry) const
{
    return moduleFile(entry + u".jpg"_qs);
}

QString ModuleViewState::mediaPath(const QString &caption) const
{
    return moduleFile(caption);
}

QString ModuleViewState::testPath(const QString &caption) const
{
    // For caption Quiz this asks moduleFile for Tests\Quiz.ini inside the module folder.
    return moduleFile(u"Tests\\"_qs + caption + u".ini"_qs);
}

QString ModuleViewState::testsFolder() const
{
    return moduleFile(u"Tests"_qs);
}

void ModuleViewState::setLessonShown(const QString &name)
{
    m_lessonShown = true;
    m_lessonName = name;
}

void ModuleViewState::setMediaShown(bool shown)
{
    m_mediaShown = shown;
    Q_EMIT mediaShownChanged(shown);
}

void ModuleViewState::playMedia()
{
    Messages::reporting([&] { m_mediaPlayer.play(); });
}

void ModuleViewState::pauseMedia()
{
    Messages::reporting([&] { m_mediaPlayer.pause(); });
}

void ModuleViewState::stopMedia()
{
    if (m_mediaPlayer.isOpen()) {
        Messages::reporting([&] {
            m_mediaPlayer.stop();
            m_mediaPlayer.close();
        });
    }
    setMediaShown(false);
}
