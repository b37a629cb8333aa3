#pragma once

#include <QWidget>

class CollapsibleSplitter;
class ImagePanel;
class LessonViewer;
class MediaPanel;
class ModuleViewState;
class QComboBox;
class QFrame;
class QLabel;
class QScreen;
class QListWidget;
class QListWidgetItem;
class TTest;
enum class ShellCommand;

// The borderless full-screen workspace: the main window's work in a layout of its own, a column
// of command buttons at the left, the lesson viewer, and a resizable right column with the lists,
// the media buttons and the picture. It shows the module view it shares with the main window and
// plays media through the view's player.
class TScrForm : public QWidget
{
    Q_OBJECT

public:
    static constexpr int DesignedWidth = 731;
    static constexpr int DesignedHeight = 576;

    // Plugs itself in as the view's full-screen command.
    TScrForm(ModuleViewState &view, TTest &testWindow, QWidget *parent = nullptr);

    // The main window's switch to full screen: the view is shown here and the workspace covers
    // the main window's screen.
    void enterFromMainWindow(const QScreen *screen);

public Q_SLOTS:
    void SpeedItem1Click();
    void SpeedItem4Click();
    void SpeedItem5Click();
    void SpeedItem9Click();
    void SpeedItem2Click();
    void SpeedItem8Click();
    void SpeedItem6Click();
    void SpeedItem7Click();
    void SpeedItem3Click0();
    void ListView1MouseDown(QListWidgetItem *item);
    void ListView2MouseDown(QListWidgetItem *item);
    void ListView3MouseDown(QListWidgetItem *item);
    void ComboBox1Change(int index);
    void VrMediaButton1Click();
    void VrMediaButton2Click();
    void VrMediaButton3Click();
    void RzSizePanel1Resize();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void runCommand(ShellCommand command);
    // Replaces the three lists with the catalogue's (after a refresh or the switch).
    void showLists();
    QWidget *buildButtonColumn();
    QWidget *buildRightColumn();
    QWidget *buildLists();
    QSize pictureArea() const;
    void showPicture(int index);
    void fitShownPicture();
    void placePictureList();

    ModuleViewState &m_view;
    TTest &m_testWindow;

    // Controls, named as the window designer named them; suites find them by those object names.
    ImagePanel *SpeedBar1;
    LessonViewer *RxRichEdit1;
    CollapsibleSplitter *Panel1;
    CollapsibleSplitter *RzSizePanel1;
    QWidget *RzSizePanel2;
    QListWidget *ListView1;
    QListWidget *ListView2;
    QListWidget *ListView3;
    MediaPanel *ImageLayer5;
    QFrame *Panel3;
    QLabel *Image1;
    QComboBox *ComboBox1;
    QSize m_pictureSize; // the shown picture's own size, for refitting
};
