#pragma once

#include <QFrame>
#include <QImage>
#include <QPixmap>

// A panel that paints its own background: the given image tiled over it, or, without one, a soft
// vertical gradient in the panel colour of its palette.
class ImagePanel : public QFrame
{
    Q_OBJECT

public:
    explicit ImagePanel(QWidget *parent = nullptr);

    void setImage(const QImage &image);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap m_tile;  // converted once, since panels repaint often
};
