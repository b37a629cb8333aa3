#pragma once

#include "catalogue.h"

#include <QObject>
#include <functional>

class MediaPlayer;
class QScreen;

// What the main window and the workspace show alike of the chosen module: its catalogue, the row
// chosen in the lessons list, the picture chosen, and the media file open in the one player with
// whether the media panels cover the media lists. Each window renders it and writes back what the
// learner changes there; neither reads or writes the other's controls.
//
// It also carries the commands that the windows start but do not own: the other windows plug them
// in (the sign-in, the module chooser, the workspace, the test creator, the statistics and about
// windows), the main window plugs in its help and its closing. Unset commands do nothing.
class ModuleViewState : public QObject
{
    Q_OBJECT

public:
    struct Commands
    {
        std::function<bool()> signIn;        // false when the user leaves the program
        std::function<bool()> chooseModule;  // the same
        std::function<void(QScreen *)> fullScreen;  // over the screen the main window is on
        std::function<void()> leaveFullScreen;
        std::function<void()> testCreator;
        std::function<void()> statistics;
        std::function<void()> about;
        std::function<void(Qt::WindowState)> help;
        std::function<void()> quit;
    };
    Commands commands;
    // Runs the command when it is set; a guard for every caller.
    static void run(const std::function<void()> &command);

    explicit ModuleViewState(MediaPlayer &mediaPlayer, QObject *parent = nullptr);

    // The chosen module's folder, and all four lists of it.
    void fill(const QString &modulePath);
    // Lessons, tests and media listed anew; the pictures stay as they were.
    void refresh();
    const CatalogueLists &catalogue() const { return m_catalogue; }

    // The files behind the lists' entries, in the module folder, in any letter case.
    QString lessonPath(const QString &caption) const;
    QString picturePath(const QString &entry) const;
    QString mediaPath(const QString &caption) const;
    QString testPath(const QString &caption) const;
    // The module's "Tests" folder, where the Test Creator's dialogs start.
    QString testsFolder() const;

    // The lesson last opened in either window, which the other one shows after the switch; none
    // until one opened, and none again when a module is chosen.
    bool lessonShown() const { return m_lessonShown; }
    const QString &lessonName() const { return m_lessonName; }
    void setLessonShown(const QString &name);

    // Whether a picture was chosen in the workspace: only then does resizing its column refit it.
    bool workspacePictureShown() const { return m_workspacePictureShown; }
    void setWorkspacePictureShown() { m_workspacePictureShown = true; }

    int lessonRow() const { return m_lessonRow; }
    void setLessonRow(int row) { m_lessonRow = row; }
    int pictureIndex() const { return m_pictureIndex; }
    void setPictureIndex(int index) { m_pictureIndex = index; }

    MediaPlayer &mediaPlayer() { return m_mediaPlayer; }
    bool mediaShown() const { return m_mediaShown; }
    void setMediaShown(bool shown);
    // Play and pause of the open file; a failure is reported.
    void playMedia();
    void pauseMedia();
    // Stops and closes the file, if one is open, and always uncovers the media lists: after a file
    // the media system refused there is nothing to stop, and the panels must not keep the lists
    // covered for good.
    void stopMedia();

Q_SIGNALS:
    void catalogueChanged();
    void mediaShownChanged(bool shown);

private:
    QString moduleFile(const QString &name) const;

    MediaPlayer &m_mediaPlayer;
    QString m_modulePath;
    CatalogueLists m_catalogue;
    bool m_lessonShown = false;
    QString m_lessonName;
    bool m_workspacePictureShown = false;
    int m_lessonRow = -1;
    int m_pictureIndex = -1;
    bool m_mediaShown = false;
};
