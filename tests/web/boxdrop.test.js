// The same box drop natively and as WebAssembly under node: every line, nine digits a number,
// must be the same, or the browser's physics is not the desktop's.
//   node tests/web/boxdrop.test.js [NATIVE_BINARY] [WASM_JS]
'use strict';
const { execFileSync } = require('child_process');
const path = require('path');

const top = path.join(__dirname, '../..');
const native = process.argv[2] || path.join(top, 'build/dev/tests/web/box_drop');
const wasm = process.argv[3] || path.join(top, 'build/web/tests/web/box_drop.js');
const a = execFileSync(native, { encoding: 'utf8' }).trim().split('\n');
const b = execFileSync(process.execPath, [wasm], { encoding: 'utf8' }).trim().split('\n');
let same = a.length === b.length && a.length > 0;
for (let i = 0; i < Math.max(a.length, b.length); ++i) {
  if (a[i] !== b[i]) {
    same = false;
    console.log(`native: ${a[i]}\nwasm:   ${b[i]}`);
  }
}
console.log((same ? 'ok   ' : 'FAIL ') + `the box drop matches the native build to nine digits (${a.length} lines)`);
if (same) console.log(a[a.length - 1]);
process.exit(same ? 0 : 1);
