#pragma once

#include <QString>

#include <stdexcept>

namespace runtime {

// The one error type the run-time services raise. It unwinds whatever event
// procedure called the failing service; the click delivery reports it.
class RuntimeError : public std::runtime_error
{
public:
    enum class Kind {
        Overflow,   // a number outside its type's range
        NotANumber, // a text that does not read as a number
    };

    // subject: the value or text that failed, as the player would see it.
    RuntimeError(Kind kind, const QString &subject);

    Kind kind() const { return m_kind; }
    const QString &subject() const { return m_subject; }

private:
    Kind m_kind;
    QString m_subject;
};

} // namespace runtime
