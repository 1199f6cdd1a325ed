#pragma once

// The ways the page's program raises a C++ exception and catches it, as
// cases that exception_cases.cpp runs in a browser (tst_web plays each,
// once and then some thousands of times in a row, so that the browser has
// compiled it as hot code by the end). The last is the whole way of a
// click whose procedure fails (runtime/forms/ClickDelivery.cpp).
inline constexpr const char *ExceptionCases[] = {
    "caught in the function that throws",
    "through a std::function",
    "past a frame with a destructor",
    "past a destructor, through a std::function",
    "caught and thrown on",
    "caught by catch (...)",
    "as a click's procedure",
};

inline constexpr int ExceptionCaseCount = sizeof ExceptionCases / sizeof *ExceptionCases;
