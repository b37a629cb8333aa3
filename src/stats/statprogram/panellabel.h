#pragma once

#include <QLabel>

// A caption on the blue panel: white bold Courier New, as the main window labels its lists.
class PanelLabel : public QLabel
{
    Q_OBJECT

public:
    explicit PanelLabel(const QString &text, QWidget *parent = nullptr);
};
