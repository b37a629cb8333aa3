#pragma once

#include <QString>

// Hints (tooltips) in the program's own look: the list colours and bold "Courier New".
namespace BalloonHints {

// Call once after the application object exists; every tooltip shown afterwards takes the look.
void install();

// A hint text holds the balloon's text and, after a "|", a longer text for a status line, which
// these windows do not show: "SpeedItem9|" shows "SpeedItem9" in its balloon.
QString shortHint(const QString &hint);

}
