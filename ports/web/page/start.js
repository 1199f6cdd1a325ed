'use strict';
// Starts the quiz on the page: checks that the browser can run it, fetches
// the program with the files it reads (its faces, Qt's translations), and
// says in words what went wrong when something did, rather than leaving a
// blank page. Once it has started, the program draws into the canvas.
(() => {
    const screen = document.getElementById('screen');
    const notice = document.getElementById('notice');
    const noticeText = document.getElementById('notice-text');
    const retry = document.getElementById('retry');

    // Files the program reads as it starts, and where in its file system.
    const files = [
        ['faces/uming-tw.ttf', '/faces/uming-tw.ttf'],
        ['faces/liberation-sans.ttf', '/faces/liberation-sans.ttf'],
        ['translations/qtbase_zh_TW.qm', '/qt/translations/qtbase_zh_TW.qm'],
    ];

    function tell(text, offerRetry) {
        screen.classList.add('waiting');
        noticeText.textContent = text;
        retry.hidden = !offerRetry;
        notice.hidden = false;
        if (offerRetry)
            retry.focus();
    }

    // What the program draws with: WebGL, on a canvas of its own here, so
    // that the program's canvas gets the context it asks for.
    function hasWebGL() {
        const probe = document.createElement('canvas');
        return Boolean(probe.getContext('webgl2') || probe.getContext('webgl'));
    }

    if (typeof WebAssembly !== 'object') {
        tell('這個瀏覽器不能執行 WebAssembly，所以無法玩這個測驗。請用新版的瀏覽器開啟這一頁。', false);
        return;
    }
    if (!hasWebGL()) {
        tell('這個瀏覽器不能使用 WebGL（或已把它關掉），所以畫不出測驗的視窗。'
             + '請在瀏覽器的設定裡開啟硬體加速，或換一個瀏覽器。', false);
        return;
    }

    async function fetchOrThrow(url) {
        const response = await fetch(url);
        if (!response.ok)
            throw new Error(`${url}: ${response.status} ${response.statusText}`);
        return response;
    }

    // A failed download is said, with a button that tries again every
    // download that failed: the page stays as it is meanwhile, and nothing
    // has started yet. A program that arrived but would not compile or
    // link (files of two builds) is no download's fault: no retry mends it.
    const failed = [];
    retry.onclick = () => {
        notice.hidden = true;
        for (const attempt of failed.splice(0))
            attempt();
    };
    function untilFetched(what) {
        return new Promise((resolve, reject) => {
            const attempt = () => what().then(resolve, (error) => {
                if (error instanceof WebAssembly.CompileError || error instanceof WebAssembly.LinkError) {
                    reject(error);
                    return;
                }
                console.warn(error);
                failed.push(attempt);
                tell('測驗的檔案沒有下載成功，可能是網路斷了。請檢查網路連線，然後再試一次。', true);
            });
            attempt();
        });
    }

    // The program's script, loaded by the page before this one: fetched
    // again, as a script of the page's own, where that did not arrive.
    function programScript() {
        if (typeof createQtAppInstance === 'function')
            return Promise.resolve();
        return new Promise((resolve, reject) => {
            const script = document.createElement('script');
            script.src = 'tolvani.js';
            script.onload = resolve;
            script.onerror = () => {
                script.remove();
                reject(new Error('tolvani.js did not arrive'));
            };
            document.head.append(script);
        });
    }

    untilFetched(programScript).then(() => createQtAppInstance({
        locateFile: (name) => name,
        instantiateWasm(imports, done) {
            untilFetched(async () => {
                const response = await fetchOrThrow('tolvani.wasm');
                // Compiled as it arrives where the host names its type, as
                // a web host should; read whole first where it does not.
                if ((response.headers.get('Content-Type') || '').startsWith('application/wasm'))
                    return WebAssembly.instantiateStreaming(response, imports);
                return WebAssembly.instantiate(await response.arrayBuffer(), imports);
            }).then(({instance, module}) => done(instance, module)).catch((error) => {
                console.error(`tolvani.wasm would not start: ${error}`);
                tell('測驗的程式無法啟動：這一頁的檔案不完整，或來自不同的版本。請重新載入這一頁；'
                     + '若仍然不行，請告訴放這個測驗的人。', false);
            });
            return {};
        },
        preRun: [(module) => {
            module.qtContainerElements = [screen];
            module.qtFontDpi = 96;
            for (const [url, path] of files) {
                module.addRunDependency(path);
                untilFetched(async () => new Uint8Array(await (await fetchOrThrow(url)).arrayBuffer()))
                    .then((bytes) => {
                        module.FS.mkdirTree(path.slice(0, path.lastIndexOf('/')));
                        module.FS.writeFile(path, bytes);
                        module.removeRunDependency(path);
                    });
            }
        }],
        // Qt's warnings are the program's standard error; none is the page's.
        print: (text) => console.log(text),
        printErr: (text) => console.warn(text),
        onAbort: (what) => tell(`測驗停止了（${what}）。請重新載入這一頁。`, false),
    })).then(() => {
        screen.classList.remove('waiting');
        notice.hidden = true;
    });

    // Offline once loaded: the service worker keeps the page's files.
    if ('serviceWorker' in navigator)
        navigator.serviceWorker.register('service-worker.js').catch((error) => console.warn(error));
})();
