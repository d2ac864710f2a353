// The default wording of faults: the xBase family's.
#include "platform/expr/language.h"

namespace go::expr {

// Accepts every literal and never touches the fault.
bool Binder::bindText(std::string&, Fault&) {
    return true;
}

// There is no default label, so a compiler can warn when a Type is added without a name here.
std::string Binder::typeName(Type type) const {
    switch (type) {
        case Type::Text:
            return "character";
        case Type::Number:
            return "numeric";
        case Type::Date:
            return "date";
        case Type::Logical:
            return "logical";
        case Type::Any:
            break;
    }
    return "any";
}

std::string Binder::functionName(std::string_view upper) const {
    return std::string(upper) + "()";
}

// Type and function names come from virtual calls, so a dialect that overrides only typeName or
// functionName already changes these messages. Each code reads just the fault fields that belong
// to it; the others may hold defaults.
std::string Binder::describe(const Fault& f) const {
    // Built for every code, though it is used only where text holds a function's name.
    const std::string fn = functionName(f.text);
    switch (f.code) {
        case FaultCode::UnclosedText:
            return "unclosed string";
        case FaultCode::Expected:
            // A missing parenthesis at the end of the source reads: expected ')' before the end.
            return "expected '" + f.text + "'" + (f.atEnd ? " before the end" : "");
        case FaultCode::LogicalOperands:
            return "." + f.text + ". needs logical values";
        case FaultCode::NotOperand:
            return "NOT needs a logical value";
        case FaultCode::NumberOperands:
            return "'" + f.text + "' needs numbers";
        case FaultCode::SignOperand:
            return "a sign needs a number";
        case FaultCode::CannotCompare:
            return "cannot compare " + typeName(f.want) + " with " + typeName(f.got);
        case FaultCode::CannotAdd:
            // The right type is named first here, unlike in CannotCompare: a date plus a logical
            // gives "cannot add logical to date".
            return "cannot add " + typeName(f.got) + " to " + typeName(f.want);
        case FaultCode::CannotSubtract:
            return "cannot subtract " + typeName(f.got) + " from " + typeName(f.want);
        case FaultCode::Arity:
            // A range shows only when the limits differ: 1 and 3 give "takes 1 to 3 arguments", 2
            // and 2 "takes 2 arguments", 1 and 1 "takes 1 argument".
            return fn + " takes " + std::to_string(f.low) +
                   (f.high > f.low ? " to " + std::to_string(f.high) : "") + " argument" +
                   (f.high == 1 ? "" : "s");
        case FaultCode::ArgumentType:
            return fn + " needs a " + typeName(f.want) + " argument here";
        case FaultCode::ConstantArgument:
            return fn + " needs a constant number here";
        case FaultCode::ArgumentRange:
            return fn + " argument out of range";
        case FaultCode::StrWidth:
            return fn + " width over 255";
        case FaultCode::MixedTypes:
            return fn + " needs both values of one type";
        case FaultCode::Message:
            break;
    }
    // For Message the text is already the finished sentence.
    return f.text;
}

}  // namespace go::expr
