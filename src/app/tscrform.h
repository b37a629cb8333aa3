#pragma once

#include <QWidget>

class CollapsibleSplitter;
class ImagePanel;
class LessonViewer;
class MediaButtonGroup;
class MediaPanel;
class QComboBox;
class QFrame;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QToolButton;
class TMainform;
class TTest;
struct CatalogueLists;

// The borderless full-screen workspace: the main window's work in a layout of its own, a column
// of command buttons at the left, the lesson viewer, and a resizable right column with the lists,
// the media buttons and the picture. It plays media through the main window's player.
class TScrForm : public QWidget
{
    Q_OBJECT

public:
    static constexpr int DesignedWidth = 731;
    static constexpr int DesignedHeight = 576;

    TScrForm(TMainform &mainform, TTest &testWindow, QWidget *parent = nullptr);

    // The main window's switch to full screen: the view is copied over and the workspace covers
    // the screen.
    void enterFromMainWindow();
    // Replaces the three lists with copies of the catalogue's (after a refresh or the switch).
    void copyLists(const CatalogueLists &lists);
    void setMediaPanelShown(bool shown);

    ImagePanel *SpeedBar1;
    QList<QToolButton *> speedItems;
    LessonViewer *RxRichEdit1;
    CollapsibleSplitter *Panel1;
    CollapsibleSplitter *RzSizePanel1;
    QWidget *RzSizePanel2;
    QListWidget *ListView1;
    QListWidget *ListView2;
    QListWidget *ListView3;
    MediaPanel *ImageLayer5;
    MediaButtonGroup *ImageLayer6;
    QFrame *Panel3;
    QLabel *Image1;
    QComboBox *ComboBox1;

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
    QWidget *buildButtonColumn();
    QWidget *buildRightColumn();
    QWidget *buildLists();
    QSize pictureArea() const;
    void showPicture(int index);
    void fitShownPicture();
    void placePictureList();

    TMainform &m_mainform;
    TTest &m_testWindow;
    QSize m_pictureSize; // the shown picture's own size, for refitting
};
