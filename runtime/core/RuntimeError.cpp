#include "RuntimeError.h"

#include "Abbreviate.h"

namespace runtime {

namespace {

std::string describe(RuntimeError::Kind kind, const QString &subject)
{
    // A pasted answer can be any length; the description only needs its start.
    const QString start = abbreviate(subject, 60);
    switch (kind) {
    case RuntimeError::Kind::Overflow:
        return QStringLiteral("overflow: %1 is out of range").arg(start).toStdString();
    case RuntimeError::Kind::NotANumber:
        return QStringLiteral("not a number: \"%1\"").arg(start).toStdString();
    }
    return "run-time error";
}

} // namespace

RuntimeError::RuntimeError(Kind kind, const QString &subject)
    : std::runtime_error(describe(kind, subject)), m_kind(kind), m_subject(subject)
{ }

} // namespace runtime
