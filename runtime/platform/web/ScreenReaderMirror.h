#pragma once

namespace runtime {

// Mirrors the program's windows into the page for screen readers, which see
// only the page and not what Qt draws into its canvas: each control the
// toolkit's accessibility describes (runtime/access) as an HTML element
// with its role, name and value, each box as a modal dialog described by
// its text, and each announcement in a live region. Pressing a mirrored
// button or typing into the mirrored field acts on the program as on the
// desktop; what the program changes, the mirror shows at once. Started once, by the first
// window; the page hides the mirror from sight (page.css).
void mirrorForScreenReaders();

} // namespace runtime
