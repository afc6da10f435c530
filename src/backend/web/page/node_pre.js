// Under node the loader must read its files from disk: node's own fetch
// would take a file name for a URL and fail. Pages keep the browser's.
// The program sees the process's environment (HOME, XDG_DATA_DIRS), as the
// native one does, and the PNG encoder's deflate
// (src/backend/web/codec/deflate.cpp) is node's own zlib at its best level.
if (typeof window === 'undefined') {
    var fetch = undefined;
    Module['preRun'] = [].concat(Module['preRun'] || [], function () {
        Object.assign(ENV, process.env);
    });
    Module['towngameDeflate'] = (bytes) => require('zlib').deflateSync(bytes, {level: 9});
}
