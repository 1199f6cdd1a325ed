#pragma once

#include <QString>

namespace runtime {

// A box modal to the whole application, titled with the application's title,
// showing `text` as it stands with a single OK button and no icon. Returns
// when the player dismisses it, or where the platform allows no waiting
// (Platform.h, showModal) once it is shown.
void ShowMessage(const QString &text);

// The same box with a warning sign, for errors the run time reports itself.
void showWarning(const QString &text);

} // namespace runtime
