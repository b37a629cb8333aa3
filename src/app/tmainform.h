#pragma once

#include "documentopener.h"
#include "shellcommands.h"

#include <QMainWindow>
#include <QStringList>
#include <QTimer>
#include <memory>

class ElidedLabel;
class GradientCaption;
class HelpBrowser;
class ImagePanel;
class LessonViewer;
class MediaPanel;
class ModuleViewState;
class QAction;
class QComboBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QToolBar;
struct Session;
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

    TMainform(Session &session, ModuleViewState &view, TTest &testWindow, QWidget *parent = nullptr);
    ~TMainform() override;

    // The sign-in and the module chooser, run before the window first appears. False when the
    // user chose to leave the program instead.
    bool FormShow();

    DocumentOpener &documentOpener() { return m_documentOpener; }

    // The help document with the desktop's default application, or in a window of our own when
    // none opens it; that window comes up in the state given.
    void openHelp(Qt::WindowState state);

    // Loads the picture list's entry into the picture box, fitted; reports a failure.
    void showPicture(int index);

    // The module chooser's OK: status text, catalogue, aphorisms, rotation.
    void moduleChosen(const QString &description);

    // The aphorisms and the two timers: the clock of the status bar and usage, and the rotation.
    QStringList afors;
    QTimer Timer1;
    QTimer Atimer;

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
    void runCommand(ShellCommand command);
    // Back from the workspace: its lesson, lesson row and picture shown here.
    void showFromWorkspace();

    Session &m_session;
    ModuleViewState &m_view;
    TTest &m_testWindow;

    // Controls, named as the window designer named them; suites find them by those object names.
    QToolBar *SpeedBar1;
    QLabel *apole;
    QListWidget *ListView1;
    QListWidget *ListView3;
    QListWidget *ListView2;
    MediaPanel *ImageLayer5;
    LessonViewer *RxRichEdit1;
    ImagePanel *ImageLayer2;
    QLabel *Image1;
    QComboBox *ComboBox1;
    QList<QLabel *> StatusBar1;
    ElidedLabel *m_descriptionPanel;  // StatusBar1[0]
    DocumentOpener m_documentOpener;
    std::unique_ptr<HelpBrowser> m_helpBrowser;
    int m_viewerHeight = 177;
    qint32 m_usageSeconds = 0;  // the ticks of Timer1, told at the exit
};
