#pragma once

#include "FormDescription.h"

// The quiz window, as data.
extern const runtime::FormDescription Form1Description;
