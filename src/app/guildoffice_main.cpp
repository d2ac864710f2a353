// guildoffice: the program. Its working directory is the data directory; it takes no arguments.
#include <QApplication>

#include "shell/shell_run_view.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    go::shell::setUpApplication(app);
    return go::shell::runProgramIn(app, ".");
}
