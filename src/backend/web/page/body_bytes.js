// A download's body read whole, part by part as it comes.

// The body of the fetch answer `answer` as bytes; `each` is called with
// the bytes come so far after every part, and a throw from it ends the
// reading.
export async function bodyBytes(answer, each) {
    const reader = answer.body.getReader();
    const parts = [];
    let got = 0;
    for (let chunk = await reader.read(); !chunk.done; chunk = await reader.read()) {
        got += chunk.value.length;
        each(got);
        parts.push(chunk.value);
    }
    const bytes = new Uint8Array(got);
    let at = 0;
    for (const part of parts) {
        bytes.set(part, at);
        at += part.length;
    }
    return bytes;
}
