#pragma once

#include <QString>

enum class Verdict {
    Right, // the answer equals the sum
    Wrong, // the answer differs from the sum
};

// What the message box says for the verdict, exactly as the player reads it.
QString messageText(Verdict verdict);
