// Under node the loader must read the wasm file from disk: node's own
// fetch would take the file name for a URL and fail.
var fetch = undefined;
