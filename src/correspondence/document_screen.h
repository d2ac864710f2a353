#pragma once
// The controller of the registers docu_in (收文作業) and docu_out (發文作業) on the record cycle:
// the numbering (per category and year with the number memory on the incoming register, per year
// with sub-numbers on the outgoing one, checked when the number is left and again on save), the
// sender categories and the category digit, the kind list, the phrase list, the four attachments
// and the search that leads to the browse. Qt-free; the view draws what it says.
//
// Focus targets beyond field names: "append", "save", "kinds" (the kind list), "phrases".

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "correspondence/attachment_folder.h"
#include "correspondence/document_browse.h"
#include "correspondence/document_fields.h"
#include "correspondence/document_search.h"
#include "correspondence/sender_categories.h"
#include "forms/phrase_list.h"
#include "forms/record_cycle.h"

namespace go::correspondence {

struct DocumentScreenSetup {
    Register reg = Register::Incoming;
    std::string kind;             // tst1.no of the current association
    std::string associationName;  // Big5
    std::vector<std::string> phrases;
};

// What the screen reaches beyond its main table.
struct DocumentServices {
    std::function<DocumentRows()> savedRows;  // the saved rows of the table
    AttachmentFolder* folder = nullptr;
    DesktopOpener* opener = nullptr;
    ReportPrinter* printer = nullptr;
    FileSystem* fs = nullptr;
    std::string dataDir;
};

// The kinds the kind list offers, Big5.
const std::vector<std::string>& documentKinds();

class DocumentScreen final : public forms::RecordCycle {
public:
    DocumentScreen(forms::MainTable& table, DocumentServices services, ui::Dialogs& dialogs,
                   const data::Clock& clock, DocumentScreenSetup setup);

    Register reg() const { return m_setup.reg; }
    std::string caption() const;  // UTF-8

    // Events beyond the cycle.
    void search();  // 查詢
    // The focus reached a field.
    void focusEntered(const std::string& field);
    // Typing into the category digit: "0" and anything above "3" restore the remembered value.
    void typeCategoryDigit(const std::string& typed);
    void pickOption(int option);  // 1 to 7
    void pickKind(int index);
    void kindEnter();  // Enter in the kind field
    void attach(int slot);
    void openAttachment(int slot);
    void phraseKey(const std::string& field, size_t caret);  // F5
    void pickPhrase(int index);
    void phraseListLeft() { m_phrases.hide(); }

    // The search dialog while it is open, and its end: call after each event of the dialog.
    DocumentSearch* searchDialog() { return m_search.get(); }
    const DocumentSearch* searchDialog() const { return m_search.get(); }
    void settleSearch();
    // The browse while it is open; "結束瀏覽" moves the register to its highlighted row.
    DocumentBrowse* browse() { return m_browse.get(); }
    const DocumentBrowse* browse() const { return m_browse.get(); }
    // The browse for a view that may outlive its closing by a moment.
    std::shared_ptr<DocumentBrowse> sharedBrowse() const { return m_browse; }
    void closeBrowse();

    // State for the view.
    const CategoryGroup& categories() const { return m_group; }
    int chosenOption() const;  // 1 to 3, 0 for none
    bool optionsEnabled() const { return mode() == forms::Mode::Edit; }
    bool attachEnabled() const { return mode() == forms::Mode::Edit; }
    bool openEnabled() const { return true; }
    bool kindListVisible() const { return m_kindList; }
    const forms::PhraseList& phraseList() const { return m_phrases; }
    std::string maskOf(const std::string& field) const;
    // Files copied in during the edit that runs now (stored names).
    const std::vector<std::string>& copiedThisEdit() const { return m_copied; }

protected:
    void fillDefaults() override;
    void startModify() override;
    bool leaveField(const std::string& field) override;
    bool checkSave() override;
    void refuseBlank(const forms::RequiredField& r) override;
    void afterWrite() override;
    void cancelled() override;

private:
    uint32_t self() const;
    std::vector<DocumentKey> keys() const;
    bool checkIncomingNumber(const std::string& typed);
    bool checkOutgoingNumber();
    void refuseDuplicate(const std::string& shownNumber);
    void hideLists();
    bool isAttachmentField(const std::string& field) const;

    DocumentServices m_services;
    DocumentScreenSetup m_setup;
    CategoryGroup m_group;
    forms::PhraseList m_phrases;
    bool m_kindList = false;
    std::optional<std::pair<std::string, std::string>> m_memory;  // category, number
    std::string m_rememberedDept;
    std::vector<std::string> m_copied;
    std::unique_ptr<DocumentSearch> m_search;
    std::shared_ptr<DocumentBrowse> m_browse;
};

// The record-screen spec of a register.
forms::RecordScreenSpec documentScreenSpec(Register reg);

}  // namespace go::correspondence
