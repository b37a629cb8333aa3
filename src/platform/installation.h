#pragma once

#include <QString>

namespace Installation {

// The installation folder, the one thing every program of the installation shares: ORBIKAN_HOME
// when set (a lab keeps the program local and the data on a share), otherwise the folder of the
// running executable; with a trailing separator.
QString folder();

}
