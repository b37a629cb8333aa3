#pragma once

#include "imagepanel.h"

class MediaButtonGroup;
class QPushButton;

// The media panel of the main window, the workspace and the test window: the play, pause and stop
// buttons centred on a panel that lies over the window's media list or button while a media file
// is open. The window connects the three signals to its own handlers.
class MediaPanel : public ImagePanel
{
    Q_OBJECT

public:
    explicit MediaPanel(QWidget *parent = nullptr);

    MediaButtonGroup *buttons() const { return m_buttons; }

Q_SIGNALS:
    void playClicked();
    void pauseClicked();
    void stopClicked();

private:
    MediaButtonGroup *m_buttons;
};
