// The program's own start-up in the current directory, up to the login window shown and
// painted: then it writes one line to its standard output and ends as a cancelled login would.
// The fresh-process benchmark (startup_bench.cpp) starts it and times exec to that line.
#include <QApplication>
#include <cstdio>

#include "shell/login_dialog_view.h"
#include "shell/shell_run_view.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    go::shell::setUpApplication(app);
    bool painted = false;
    const int code = go::shell::runProgramIn(app, ".", [&](go::shell::LoginController& c) {
        go::shell::LoginDialog dialog(c);
        dialog.show();
        QApplication::processEvents();
        painted = !dialog.grab().isNull();
        std::printf("%s\n", painted ? "painted" : "not painted");
        std::fflush(stdout);
        return go::shell::LoginOutcome::EndSilently;
    });
    return code == 0 && painted ? 0 : 1;
}
