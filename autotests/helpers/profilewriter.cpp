// A second process for the profile-file tests: writes into one file while the test watches,
// kills it, or runs several of it at once.
//   profilewriter append FILE PREFIX COUNT   adds COUNT keys PREFIX-1.. to section "Results"
//   profilewriter flip FILE                  rewrites key "k" of section "Flip" as old/new forever
//   profilewriter record FILE MODULE FIRST [COUNT]
//                                            records the results of tests FIRST, FIRST + 1, .. (COUNT
//                                            of them, or forever) through the results store, printing
//                                            each number once its result is on disk
//   profilewriter edit FILE FIRST [COUNT]    makes the scripted creator edits FIRST, FIRST + 1, .. to
//                                            the test FILE, printing each number once it is on disk
//   profilewriter hold FILE [SECONDS]        takes FILE's lock for a write, prints "holding", keeps
//                                            it SECONDS (or until killed), then writes key "held" of
//                                            section "Hold" and prints "written"

#include "apperror.h"
#include "profilefile.h"
#include "recordedresult.h"
#include "resultsstore.h"
#include "scriptededit.h"

#include <QCoreApplication>

#include <cstdio>
#include <functional>
#include <limits>
#include <thread>

namespace {

// Makes steps FIRST, FIRST + 1, .. (COUNT of them, or without end), printing each number when done.
int runSteps(const QString &first, const QString &count, const std::function<void(int)> &step)
{
    const int from = first.toInt();
    const int to = count.isEmpty() ? std::numeric_limits<int>::max() : from + count.toInt() - 1;
    for (int n = from; n <= to; ++n) {
        step(n);
        std::printf("%d\n", n);
        std::fflush(stdout);
    }
    return 0;
}

}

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
        if (mode == u"record" && (arguments.size() == 5 || arguments.size() == 6)) {
            ResultsStore results(file);
            return runSteps(arguments[4], arguments.value(5), [&](int test) {
                const RecordedResult result(test);
                results.RecordResult(arguments[3], result.title, result.text, result.when);
            });
        }
        if (mode == u"hold" && (arguments.size() == 3 || arguments.size() == 4)) {
            const int seconds = arguments.size() == 4 ? arguments[3].toInt() : std::numeric_limits<int>::max();
            file.modify([&](ProfileDocument &document) {
                std::puts("holding");
                std::fflush(stdout);
                std::this_thread::sleep_for(std::chrono::seconds(seconds));
                document.setValue("Hold", "held", "1");
            });
            std::puts("written");
            return 0;
        }
        if (mode == u"edit" && (arguments.size() == 4 || arguments.size() == 5)) {
            TestEditor editor(arguments[2]);
            return runSteps(arguments[3], arguments.value(4), [&](int step) { scriptedEdit(editor, step); });
        }
    } catch (const AppError &error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.message()));
        return 1;
    }
    std::fprintf(stderr, "usage: profilewriter append FILE PREFIX COUNT | flip FILE | record FILE MODULE FIRST [COUNT]"
                         " | edit FILE FIRST [COUNT] | hold FILE [SECONDS]\n");
    return 2;
}
