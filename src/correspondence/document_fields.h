#pragma once
// The entry fields of the two registers: name, caption, mask, and which of them take the
// phrase list and the clipboard menu.

#include <string>
#include <vector>

#include "correspondence/document_numbers.h"

namespace go::correspondence {

struct DocumentField {
    std::string name;
    std::string caption;   // UTF-8
    std::string mask;      // empty: a multi-line box
    bool chinese = true;   // input method on
    bool phrases = false;  // F5 opens the phrase list
    bool clipboard = false;
    size_t width = 0;
};

// In the order they stand; the attachment names last.
const std::vector<DocumentField>& documentFields(Register reg);
const DocumentField* findDocumentField(Register reg, const std::string& name);

// "app_na1" to "app_na4".
std::string attachmentField(int slot);

}  // namespace go::correspondence
