"""Native against wasm: the native game and the node build of the headless
runner give byte-identical state lines, and screenshots with the same
pixels and file modes, compressed as well as the native ones, on the sample
level and on a hostile level, under key sessions.

Usage: native_vs_wasm.py SOURCE_DIR NATIVE_BINARY NODE_RUNNER_JS"""

import sys
import tempfile

from webcheck import headless_run, hostile_level, key_session, report, run_differences


def compare(name, source, native, node, data_dir, ticks, script, frames_per_tick, shots):
    runs = [headless_run(command, data_dir, ticks, script, frames_per_tick, shots)
            for command in ([native], ["node", node])]
    (_, native_shots), (_, wasm_shots) = runs
    failures = [f"screenshot of tick {t}: file mode {wasm_shots[t][1]:o}, natively "
                f"{native_shots[t][1]:o}" for t in shots if native_shots[t][1] != wasm_shots[t][1]]
    failures += run_differences(runs[0], runs[1], "wasm", shots)
    return report(name, runs[0][0], shots, failures)


def main():
    source, native, node = sys.argv[1:4]
    ok = compare("sample level, key session", source, native, node, source, 600,
                 key_session(11, 600), 1, (0, 37, 300, 600))
    with tempfile.TemporaryDirectory(prefix="towngame-hostile-") as folder:
        hostile_level(source, folder)
        ok &= compare("hostile level, key session, 3 frames per tick", source, native, node,
                      folder, 400, key_session(29, 400), 3, (0, 1, 150, 400))
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
