#pragma once

#include "catalogue.h"
#include "documentopener.h"

#include <QMainWindow>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <memory>

class ElidedLabel;
class GradientCaption;
class HelpBrowser;
class ImagePanel;
class LessonViewer;
class MediaButtonGroup;
class MediaPanel;
class MediaPlayer;
class QAction;
class QComboBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QToolBar;
class TTest;

// The window where the learner works once signed in and a module is chosen: the module's lessons,
// tests and media as three icon lists, the lesson viewer, the picture box with its list, the media
// panel, the rotating aphorisms and the status bar; its menu and bar start everything else.
class TMainform : public QMainWindow
{
    Q_OBJECT

public:
    static constexpr int DesignedWidth = 689;
    static constexpr int DesignedHeight = 570;

    TMainform(MediaPlayer &mediaPlayer, TTest &testWindow, QWidget *parent = nullptr);
    ~TMainform() override;

    // The sign-in and the module chooser, run before the window first appears. False when the
    // user chose to leave the program instead.
    bool FormShow();

    // What the other windows plug in: the sign-in and the module chooser (false when the user
    // leaves the program), the workspace, the test creator, the statistics and about windows, and
    // the workspace's copies of the lists and its media panel. Unset commands do nothing.
    struct Commands
    {
        std::function<bool()> signIn;
        std::function<bool()> chooseModule;
        std::function<void()> fullScreen;
        std::function<void()> testCreator;
        std::function<void()> statistics;
        std::function<void()> about;
        std::function<void(const CatalogueLists &)> listsRefreshed;
        std::function<void()> mediaOpened;
        std::function<void()> mediaClosed;
    };
    void setCommands(Commands commands) { m_commands = std::move(commands); }
    const Commands &commands() const { return m_commands; }
    MediaPlayer &mediaPlayer() { return m_mediaPlayer; }
    DocumentOpener &documentOpener() { return m_documentOpener; }

    // The help document with the desktop's default application, or in a window of our own when
    // none opens it; that window comes up in the state given.
    void openHelp(Qt::WindowState state);

    // Loads the picture list's entry into the picture box, fitted; reports a failure.
    void showPicture(int index);

    // The module chooser's OK: status text, catalogue, aphorisms, rotation.
    void moduleChosen(const QString &description);

    // Controls, named as the window designer named them.
    QToolBar *SpeedBar1;
    QLabel *apole;
    QListWidget *ListView1;
    QListWidget *ListView3;
    QListWidget *ListView2;
    MediaPanel *ImageLayer5;
    MediaButtonGroup *mediaButtons;
    LessonViewer *RxRichEdit1;
    ImagePanel *ImageLayer2;
    QLabel *Image1;
    QComboBox *ComboBox1;
    QStringList afors;
    QList<QLabel *> StatusBar1;
    QTimer Timer1;
    QTimer Atimer;

    const CatalogueLists &catalogue() const { return m_catalogue; }

public Q_SLOTS:
    void ListView1MouseDown(QListWidgetItem *item);
    void ListView3MouseDown(QListWidgetItem *item);
    void ListView2MouseDown(QListWidgetItem *item);
    void ComboBox1Change(int index);
    void VrMediaButton1Click();
    void VrMediaButton2Click();
    void VrMediaButton3Click();
    void Timer1Timer();
    void AtimerTimer();
    void N2Click();
    void N9Click();
    void N12Click();
    void TestCreator1Click();
    void Stat1Click();
    void N13Click();
    void SpeedItem8Click();
    void SpeedItem6Click();
    void N7Click();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void FormCreate();
    void FormClose();
    void buildControls();
    void buildMenuAndBar();
    QWidget *buildLists();
    QWidget *buildViewerRow();
    void showLists();
    void placeWindow();

    MediaPlayer &m_mediaPlayer;
    TTest &m_testWindow;
    Commands m_commands;
    CatalogueLists m_catalogue;
    ElidedLabel *m_descriptionPanel;  // StatusBar1[0]
    DocumentOpener m_documentOpener;
    std::unique_ptr<HelpBrowser> m_helpBrowser;
    int m_viewerHeight = 177;
};
