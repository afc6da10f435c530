// The screenshot's filtered rows compressed under node: node's own zlib and
// pako, each at level 9, timed as the median of the rounds after a warm-up.
// Prints one JSON line a way and picture: tick, name, bytes, ms.
// Usage: node screenshot_deflate_node.js FOLDER TICK... WARM_UP ROUNDS
'use strict';
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const pako = require('pako');

const args = process.argv.slice(2);
const folder = args[0];
const rounds = Number(args[args.length - 1]);
const warmUp = Number(args[args.length - 2]);
const ticks = args.slice(1, -2).map(Number);

function timed(call) {
    let out;
    for (let i = 0; i < warmUp; ++i) out = call();
    const times = [];
    for (let i = 0; i < rounds; ++i) {
        const start = process.hrtime.bigint();
        out = call();
        times.push(Number(process.hrtime.bigint() - start) / 1e6);
    }
    times.sort((a, b) => a - b);
    return [out, times[Math.floor(times.length / 2)]];
}

for (const tick of ticks) {
    const raw = fs.readFileSync(path.join(folder, `raw${tick}.bin`));
    const ways = [
        ['node: zlib.deflateSync level 9', () => zlib.deflateSync(raw, {level: 9})],
        ['node: pako.deflate level 9', () => pako.deflate(raw, {level: 9})],
    ];
    for (const [name, call] of ways) {
        const [out, ms] = timed(call);
        if (!zlib.inflateSync(out).equals(raw)) {
            throw new Error(`${name} does not inflate back to the rows of tick ${tick}`);
        }
        console.log(JSON.stringify({tick, name, bytes: out.length, ms}));
    }
}
