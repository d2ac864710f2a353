#pragma once
// The password box: nine positions, letters upper-cased as they are typed, every character
// echoed as "X", no input method and nothing copied to the clipboard. Its value is the nine
// positions as typed (blanks included).

#include "platform/ui/masked_entry.h"

namespace go::ui {

class PasswordBox : public MaskedEntry {
    Q_OBJECT
public:
    static constexpr size_t kPositions = 9;
    explicit PasswordBox(QWidget* parent = nullptr);
};

}  // namespace go::ui
