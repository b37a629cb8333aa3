// A second process for the profile-file tests: writes into one file while the test watches,
// kills it, or runs several of it at once.
//   profilewriter append FILE PREFIX COUNT   adds COUNT keys PREFIX-1.. to section "Results"
//   profilewriter flip FILE                  rewrites key "k" of section "Flip" as old/new forever

#include "apperror.h"
#include "profilefile.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    const QString mode = arguments.value(1);
    ProfileFile file(arguments.value(2));
    try {
        if (mode == u"append" && arguments.size() == 5) {
            const QByteArray prefix = arguments[3].toUtf8();
            const int count = arguments[4].toInt();
            for (int i = 1; i <= count; ++i)
                file.WriteString("Results", prefix + '-' + QByteArray::number(i), "entry " + QByteArray::number(i));
            return 0;
        }
        if (mode == u"flip" && arguments.size() == 3) {
            std::puts("writing");
            std::fflush(stdout);
            for (unsigned i = 0;; ++i)
                file.WriteString("Flip", "k", i % 2 ? "new" : "old");
        }
    } catch (const AppError &error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.message()));
        return 1;
    }
    std::fprintf(stderr, "usage: profilewriter append FILE PREFIX COUNT | flip FILE\n");
    return 2;
}
