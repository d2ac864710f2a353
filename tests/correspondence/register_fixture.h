#pragma once
// A register opened on a data directory made by the setup (association 03, empty registers), with
// scripted dialogs, a fixed clock, a desktop that records what it was handed and a printer that
// records what it printed. Rows are put into the table directly, as saved rows.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "correspondence/document_screen_parts.h"
#include "data/number_text.h"
#include "platform/text/big5_text.h"
#include "platform/ui/scripted_dialogs.h"
#include "tests/support/big5.h"
#include "tests/support/data_directory.h"
#include "tests/support/status_assert.h"

namespace go::correspondence::testing {

using testing_support::big5;

class RecordingDesktop final : public DesktopOpener {
public:
    explicit RecordingDesktop(std::vector<std::string>& opened) : m_opened(opened) {}
    Status openFile(const std::string& path) override {
        m_opened.push_back(path);
        return Status::ok();
    }

private:
    std::vector<std::string>& m_opened;
};

struct PrintCall {
    std::string layout;
    size_t rows = 0;
};

class RecordingPrinter final : public ReportPrinter {
public:
    explicit RecordingPrinter(std::vector<PrintCall>& calls) : m_calls(calls) {}
    Status print(const std::string& layoutPath, xbase::Cursor& rows, const std::string&) override {
        m_calls.push_back({layoutPath, rows.rowCount()});
        // The printer walks the rows, as the report writer does.
        for (rows.goTop(); !rows.eof(); rows.skip()) {
        }
        return Status::ok();
    }

private:
    std::vector<PrintCall>& m_calls;
};

using Values = std::map<std::string, std::string>;

class Register {
public:
    explicit Register(correspondence::Register reg, data::CalendarDate today = {2025, 6, 30},
                      FileSystem& fs = FileSystem::real())
        : clock(today), engine(fs), ws(engine), m_reg(reg), m_fs(fs) {
        EXPECT_TRUE(dir.ok()) << dir.message();
        reopen();
    }

    void reopen() {
        parts.reset();
        auto result = openDocumentScreen(m_reg, ws, dir.path(), m_fs, dialogs, clock,
                                         std::make_unique<RecordingDesktop>(opened),
                                         std::make_unique<RecordingPrinter>(prints));
        ASSERT_TRUE(result) << result.status().message();
        parts = *result;
    }

    DocumentScreen& screen() { return *parts->screen; }
    xbase::Handle& handle() { return parts->table->handle(); }

    // A saved row with these values (Big5 bytes), written past the screen, which is opened
    // again over the table as it is then.
    uint32_t addRow(const Values& values) {
        xbase::Handle& h = handle();
        EXPECT_TRUE(h.appendBlank());
        for (const auto& [field, value] : values) EXPECT_TRUE(h.putString(field, value));
        EXPECT_TRUE(h.write());
        const uint32_t recno = h.recno();
        reopen();
        return recno;
    }
    std::string value(const std::string& field) { return screen().table().get(field); }
    // Types into a field as the view hands it over, then leaves it.
    bool type(const std::string& field, const std::string& shown) {
        screen().edit(field, shown);
        return screen().leave(field);
    }
    std::vector<std::string> messageTexts() const {
        std::vector<std::string> out;
        for (const ui::Message& m : dialogs.messages()) out.push_back(m.text);
        return out;
    }

    testing_support::DataDirectory dir;
    data::FixedClock clock;
    xbase::Engine engine;
    xbase::Workspace ws;
    ui::ScriptedDialogs dialogs;
    std::vector<std::string> opened;
    std::vector<PrintCall> prints;
    std::shared_ptr<DocumentScreenParts> parts;

private:
    correspondence::Register m_reg;
    FileSystem& m_fs;
};

}  // namespace go::correspondence::testing
