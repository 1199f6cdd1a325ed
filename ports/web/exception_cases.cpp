// The cases of ExceptionCases.h, for a browser to run: built with the page's
// program's own way of exceptions (exception_cases_program), and once more
// with WebAssembly's (exception_cases_wasm), which shows whether a browser
// loses any of them (Web.cmake). The page exception_cases.html calls
// runCase().
//
// Each case throws an error of the run time's shape (a runtime_error with a
// text of its own) and checks that the catch meant for it gets it, with its
// text, and that every destructor on the way ran.

#include "ExceptionCases.h"

#include <emscripten/emscripten.h>

#include <functional>
#include <stdexcept>
#include <string>

namespace {

class CaseError : public std::runtime_error
{
public:
    explicit CaseError(const std::string &subject) : std::runtime_error("not a number"), subject(subject) { }
    std::string subject;
};

int destroyed = 0;

// A value with a destructor, as a QString the procedure holds is.
struct Held
{
    std::string text;
    ~Held() { ++destroyed; }
};

// Kept apart, so that the optimiser does not fold the cases into one
// function with no call left to unwind.
[[gnu::noinline]] void raise(const std::string &subject)
{
    throw CaseError(subject);
}

[[gnu::noinline]] void raisePastADestructor(const std::string &subject)
{
    const Held held{subject};
    raise(held.text);
}

// As runtime::deliverClick(): the run time's error, any other, anything.
enum class Caught { Nothing, CaseError, Exception, Anything };
Caught caughtBy = Caught::Nothing;
std::string caughtSubject;

[[gnu::noinline]] void deliver(const std::function<void()> &procedure)
{
    try {
        procedure();
    } catch (const CaseError &error) {
        caughtBy = Caught::CaseError, caughtSubject = error.subject;
    } catch (const std::exception &) {
        caughtBy = Caught::Exception;
    } catch (...) {
        caughtBy = Caught::Anything;
    }
}

// As a form's window holds its click: a procedure stored behind another.
struct Label
{
    std::function<void()> clickProcedure;
};

// Whether case `index` went as it should, once.
bool runOnce(int index, const std::string &subject)
{
    const int destroyedBefore = destroyed;
    const auto tookTheSubject = [&](const CaseError &error) { return error.subject == subject; };
    switch (index) {
    case 0:
        try {
            throw CaseError(subject);
        } catch (const CaseError &error) {
            return tookTheSubject(error);
        }
        return false;
    case 1:
        try {
            const std::function<void()> procedure = [&] { raise(subject); };
            procedure();
        } catch (const CaseError &error) {
            return tookTheSubject(error);
        }
        return false;
    case 2:
        try {
            raisePastADestructor(subject);
        } catch (const CaseError &error) {
            return tookTheSubject(error) && destroyed == destroyedBefore + 1;
        }
        return false;
    case 3:
        try {
            const std::function<void()> procedure = [&] { raisePastADestructor(subject); };
            procedure();
        } catch (const CaseError &error) {
            return tookTheSubject(error) && destroyed == destroyedBefore + 1;
        }
        return false;
    case 4: {
        bool seenOnTheWay = false;
        try {
            try {
                raisePastADestructor(subject);
            } catch (const CaseError &) {
                seenOnTheWay = true;
                throw;
            }
        } catch (const CaseError &error) {
            return seenOnTheWay && tookTheSubject(error) && destroyed == destroyedBefore + 1;
        }
        return false;
    }
    case 5:
        try {
            raisePastADestructor(subject);
        } catch (const std::logic_error &) {
            return false;
        } catch (...) {
            return destroyed == destroyedBefore + 1;
        }
        return false;
    case 6: {
        caughtBy = Caught::Nothing;
        const std::function<void()> procedure = [&] {
            const Held answer{subject};
            raisePastADestructor(answer.text);
        };
        const Label label{[&procedure] { deliver(procedure); }};
        label.clickProcedure();
        return caughtBy == Caught::CaseError && caughtSubject == subject && destroyed == destroyedBefore + 2;
    }
    }
    return false;
}

} // namespace

// How many of `times` runs of case `index` went as they should. An
// exception the browser loses leaves this function for the page.
extern "C" EMSCRIPTEN_KEEPALIVE int runCase(int index, int times)
{
    if (index < 0 || index >= ExceptionCaseCount)
        return -1;
    int right = 0;
    for (int i = 0; i < times; ++i)
        right += runOnce(index, "abc" + std::to_string(i % 10));
    return right;
}
