#pragma once
// The launcher's window and its Qt services: the form that makes or chooses a data directory,
// the user's settings (QSettings) that remember it, and the start of the program beside the
// launcher's own executable with the data directory as its working directory.

#include <QDialog>
#include <QString>

#include "setup/launcher.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace go::ui {
class PasswordBox;
}

namespace go::shell {

// The data directory in the user's settings ("datadir" of the organisation guildoffice).
class SettingsLauncherMemory final : public setup::LauncherMemory {
public:
    std::string dataDirectory() const override;
    void remember(const std::string& dataDir) override;
};

// Starts `program` (a path) detached, in the data directory, without arguments.
class DetachedProgramStarter final : public setup::ProgramStarter {
public:
    explicit DetachedProgramStarter(QString program) : m_program(std::move(program)) {}
    Status start(const std::string& dataDir) override;

private:
    QString m_program;
};

class LauncherDialog : public QDialog {
    Q_OBJECT
public:
    explicit LauncherDialog(setup::Launcher& launcher, QWidget* parent = nullptr);
    // What the form ended with (Started or Ended) once it is closed.
    setup::LauncherStep step() const { return m_step; }

private:
    void takeFields();
    void redraw();
    void finish(setup::LauncherStep step);

    setup::Launcher& m_launcher;
    setup::LauncherStep m_step = setup::LauncherStep::Ended;
    QRadioButton* m_new = nullptr;
    QRadioButton* m_existing = nullptr;
    QLineEdit* m_folder = nullptr;
    QPushButton* m_browse = nullptr;
    ui::PasswordBox* m_password = nullptr;
    ui::PasswordBox* m_passwordAgain = nullptr;
    QComboBox* m_kind = nullptr;
    QLineEdit* m_name = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
};

// The whole launcher: starts at once in the remembered data directory, or shows the form.
// Returns the exit code.
int runLauncher(setup::Launcher& launcher);

}  // namespace go::shell
