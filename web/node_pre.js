// Under node the loader must read its files from disk: node's own fetch
// would take a file name for a URL and fail. Pages keep the browser's.
if (typeof window === 'undefined') {
    var fetch = undefined;
}
