#pragma once
// The keys of data entry that every screen view shares: Esc is 取消 while the screen edits, and
// Enter in an entry field moves on as Tab does (a memo keeps Enter for a new line; a screen whose
// field gives Enter a meaning of its own handles it before these).

#include <functional>

class QEvent;
class QObject;
class QWidget;

namespace go::forms {

// Esc anywhere on `screen` runs `cancel` while `editing` says so.
void bindEscapeToCancel(QWidget* screen, std::function<bool()> editing,
                        std::function<void()> cancel);

// For an event filter on an entry field: Enter moves the focus on. True when the event was used.
bool enterMovesOn(QObject* entry, QEvent* e);

}  // namespace go::forms
