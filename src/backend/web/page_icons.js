// The page's install icons, made from the artgen icon drawn at 64 pixels
// and scaled up by whole numbers, so that each stays as small as its pixel
// art: 192 and 512 pixels, a maskable 512 with the art inside the round
// safe zone on black, and the apple-touch-icon of 180 (192's middle).
// Usage: node page_icons.js ICON_64.png OUT_DIR
'use strict';

const fs = require('fs');
const path = require('path');
const zlib = require('zlib');

// The palette, its transparency and the rows of indices of an 8-bit
// indexed PNG.
function readIndexed(file) {
    const data = fs.readFileSync(file);
    let at = 8;
    let width = 0;
    let height = 0;
    let palette = null;
    let alpha = null;
    const idat = [];
    while (at < data.length) {
        const length = data.readUInt32BE(at);
        const kind = data.toString('latin1', at + 4, at + 8);
        const body = data.subarray(at + 8, at + 8 + length);
        at += 12 + length;
        if (kind === 'IHDR') {
            width = body.readUInt32BE(0);
            height = body.readUInt32BE(4);
            if (body[8] !== 8 || body[9] !== 3 || body[12] !== 0) {
                throw new Error(`${file}: not an 8-bit indexed PNG without interlacing`);
            }
        } else if (kind === 'PLTE') {
            palette = body;
        } else if (kind === 'tRNS') {
            alpha = body;
        } else if (kind === 'IDAT') {
            idat.push(body);
        }
    }
    const raw = zlib.inflateSync(Buffer.concat(idat));
    const rows = [];
    let previous = Buffer.alloc(width);
    for (let y = 0; y < height; ++y) {
        const filter = raw[y * (width + 1)];
        const line = Buffer.from(raw.subarray(y * (width + 1) + 1, (y + 1) * (width + 1)));
        for (let x = 0; x < width; ++x) {
            const a = x > 0 ? line[x - 1] : 0;
            const b = previous[x];
            const c = x > 0 ? previous[x - 1] : 0;
            const p = a + b - c;
            const paeth = Math.abs(p - a) <= Math.abs(p - b) && Math.abs(p - a) <= Math.abs(p - c)
                              ? a
                              : Math.abs(p - b) <= Math.abs(p - c) ? b : c;
            line[x] = (line[x] + [0, a, b, (a + b) >> 1, paeth][filter]) & 255;
        }
        rows.push(line);
        previous = line;
    }
    return {width, height, palette, alpha, rows};
}

const crcTable = Array.from({length: 256}, (_, n) => {
    let c = n;
    for (let k = 0; k < 8; ++k) {
        c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    }
    return c >>> 0;
});

function chunk(kind, body) {
    const head = Buffer.alloc(8);
    head.writeUInt32BE(body.length, 0);
    head.write(kind, 4, 'latin1');
    let crc = 0xffffffff;
    for (const byte of Buffer.concat([head.subarray(4), body])) {
        crc = crcTable[(crc ^ byte) & 255] ^ (crc >>> 8);
    }
    const tail = Buffer.alloc(4);
    tail.writeUInt32BE((crc ^ 0xffffffff) >>> 0, 0);
    return Buffer.concat([head, body, tail]);
}

// An indexed PNG of `rows`; a row that repeats the one above is filtered
// "up" to zeros, which deflate takes to almost nothing.
function writeIndexed(file, rows, palette, alpha) {
    const header = Buffer.alloc(13);
    header.writeUInt32BE(rows[0].length, 0);
    header.writeUInt32BE(rows.length, 4);
    header[8] = 8;
    header[9] = 3;
    const raw = Buffer.concat(rows.map((row, y) => {
        const same = y > 0 && row.equals(rows[y - 1]);
        return Buffer.concat([Buffer.from([same ? 2 : 0]), same ? Buffer.alloc(row.length) : row]);
    }));
    const parts = [Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
                   chunk('IHDR', header), chunk('PLTE', palette)];
    if (alpha) {
        parts.push(chunk('tRNS', alpha));
    }
    parts.push(chunk('IDAT', zlib.deflateSync(raw, {level: 9, memLevel: 9})),
               chunk('IEND', Buffer.alloc(0)));
    fs.writeFileSync(file, Buffer.concat(parts));
}

// The art scaled by `scale` on a `size` square filled with palette entry
// `fill`, its middle at the square's middle (cut where it is larger).
function placed(art, scale, size, fill) {
    const offset = Math.floor((size - art.width * scale) / 2);
    const rows = [];
    for (let y = 0; y < size; ++y) {
        const row = Buffer.alloc(size, fill);
        const ay = Math.floor((y - offset) / scale);
        if (y >= offset && ay < art.height) {
            for (let x = 0; x < size; ++x) {
                const ax = Math.floor((x - offset) / scale);
                if (x >= offset && ax < art.width) {
                    row[x] = art.rows[ay][ax];
                }
            }
        }
        rows.push(row);
    }
    return rows;
}

// The palette with opaque black added as its last entry, for the
// opaque icons' margins; transparent pixels of the art become black too.
function onBlack(art) {
    const black = art.palette.length / 3;
    const palette = Buffer.concat([art.palette, Buffer.from([0, 0, 0])]);
    const rows = art.rows.map((row) => Buffer.from(row.map((i) =>
        art.alpha && i < art.alpha.length && art.alpha[i] < 255 ? black : i)));
    return {art: {...art, rows}, palette, black};
}

const [source, out] = process.argv.slice(2);
const art = readIndexed(source);
if (art.width !== 64 || art.height !== 64) {
    throw new Error(`${source}: ${art.width}x${art.height}, not the 64-pixel icon`);
}
writeIndexed(path.join(out, 'icon-192.png'), placed(art, 3, 192, 0), art.palette, art.alpha);
writeIndexed(path.join(out, 'icon-512.png'), placed(art, 8, 512, 0), art.palette, art.alpha);
const opaque = onBlack(art);
// The safe zone is the circle of 40% of the size around the middle: the
// art's corners at 4 times lie inside it.
writeIndexed(path.join(out, 'icon-maskable-512.png'),
             placed(opaque.art, 4, 512, opaque.black), opaque.palette, null);
writeIndexed(path.join(out, 'icon-180.png'), placed(opaque.art, 3, 180, opaque.black),
             opaque.palette, null);
