#pragma once

// Saves what windows look like, for the demo programs that picture them on a virtual screen.

#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QString>
#include <QTest>
#include <QWidget>

#include <cstdio>

class Camera
{
public:
    static constexpr int SettleMillis = 700;

    explicit Camera(const QString &folder) : m_folder(folder) {}

    // Shows the window, lets it settle and saves what it looks like.
    void shoot(QWidget &window, const QString &name)
    {
        window.show();
        QTest::qWait(SettleMillis);
        save(window.grab(), name);
    }
    // The whole screen once it has settled, so that windows' sizes and places show too.
    void shootScreen(const QString &name)
    {
        QTest::qWait(SettleMillis);
        save(QGuiApplication::primaryScreen()->grabWindow(0), name);
    }
    bool failed() const { return m_failed; }

private:
    void save(const QPixmap &picture, const QString &name)
    {
        const QString path = m_folder.filePath(name + u".png"_qs);
        const bool saved = picture.save(path);
        std::fprintf(stderr, "%s %s\n", saved ? "saved" : "could not save", qPrintable(path));
        m_failed = m_failed || !saved;
    }

    QDir m_folder;
    bool m_failed = false;
};
