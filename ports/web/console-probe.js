'use strict';
// The first script of the page test-in-browsers serves a browser whose
// driver tells nothing of the page's console (WebKit's): it keeps, for the
// tab's session, what the page reports as an error from its start on, for
// tst_web to read (WebKit::takeStock). The published page has no such
// script.
(() => {
    const keep = (what) => {
        const kept = JSON.parse(sessionStorage.getItem('tolvani-test-errors') || '[]');
        kept.push(what);
        sessionStorage.setItem('tolvani-test-errors', JSON.stringify(kept));
    };
    addEventListener('error', (event) => keep(`error: ${event.message}`));
    addEventListener('unhandledrejection', (event) => keep(`unhandled rejection: ${event.reason}`));
    const error = console.error.bind(console);
    console.error = (...what) => {
        keep(`console: ${what.join(' ')}`);
        error(...what);
    };
})();
