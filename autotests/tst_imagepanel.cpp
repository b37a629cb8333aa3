/*
 * Checks that ImagePanel tiles its image from the top-left corner: a 2 × 2 tile of four colours in
 * a 5 × 5 panel must repeat, each pixel x, y matching tile pixel x mod 2, y mod 2.
 */
#include "imagepanel.h"

#include <QtTest>

class ImagePanelTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void tilesItsImage();
};

void ImagePanelTest::tilesItsImage()
{
    QImage tile(2, 2, QImage::Format_RGB32);
    tile.setPixel(0, 0, qRgb(255, 0, 0));
    tile.setPixel(1, 0, qRgb(0, 255, 0));
    tile.setPixel(0, 1, qRgb(0, 0, 255));
    tile.setPixel(1, 1, qRgb(255, 255, 0));
    ImagePanel panel;
    panel.resize(5, 5);
    panel.setImage(tile);

    const QImage image = panel.grab().toImage();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            QCOMPARE(image.pixel(x, y), tile.pixel(x % 2, y % 2));
    }
}

QTEST_MAIN(ImagePanelTest)
#include "tst_imagepanel.moc"
