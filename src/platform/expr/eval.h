#pragma once
// Evaluation of a bound tree, by the type each node was compiled with. Text results are
// appended to one output string and transformed in place, so a key costs no allocation beyond
// its own bytes. What the binder bound (leaves, functions) is read through the Env of the run.
//
// A run-time fault (a zero divisor where the dialect refuses one, a program function that
// fails) is kept in the Env, the first one only; evaluation goes on with neutral values and the
// caller reports the fault.

#include <string>
#include <vector>

#include "platform/expr/node.h"
#include "platform/expr/value.h"

namespace go::expr {

class Env {
public:
    virtual ~Env() = default;

    // A Leaf, as any value: a null cell stays null.
    virtual void leafValue(const Node& leaf, Value& out) = 0;
    // A Leaf in the type it was bound with; by default leafValue() converted, with the neutral
    // value (nothing, 0, no date, false) for a value of another kind.
    virtual void leafText(const Node& leaf, std::string& out);
    virtual double leafNumber(const Node& leaf);
    virtual int64_t leafDay(const Node& leaf);
    virtual void leafDateText(const Node& leaf, std::string& out);  // YYYYMMDD or 8 blanks
    virtual bool leafLogical(const Node& leaf);
    // A Function with its arguments evaluated. The default gives null.
    virtual void call(const Node& function, std::vector<Value>& args, Value& out);

    // Keeps the first fault of the run.
    void fail(const Node& at, std::string message);
    bool failed() const { return m_failed; }
    uint32_t faultOffset() const { return m_faultOffset; }
    const std::string& faultMessage() const { return m_faultMessage; }

private:
    bool m_failed = false;
    uint32_t m_faultOffset = 0;
    std::string m_faultMessage;
};

void appendText(const Node& node, Env& env, std::string& out);  // Text (Any: the text if any)
double numberOf(const Node& node, Env& env);                    // Number
int64_t dayOf(const Node& node, Env& env);                      // Date: Julian day, 0 for none
bool logicalOf(const Node& node, Env& env);                     // Logical
void valueOf(const Node& node, Env& env, Value& out);           // any type

}  // namespace go::expr
