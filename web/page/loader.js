// The core's WebAssembly travels in the page deflated, as base64 text. It is
// decoded, inflated and compiled here, before the rest of the page is read,
// so that the browser compiles it while the page's markup and scripts are
// parsed. Nothing is fetched, not even a data: address.
"use strict";

window.trelvikWasm = (() => {
  const text = document.getElementById("core-binary").textContent.trim();
  const deflated = Uint8Array.fromBase64 ? Uint8Array.fromBase64(text)
                                         : Uint8Array.from(atob(text), (c) => c.charCodeAt(0));
  // Written straight in, the bytes inflate at once, not a read of a blob
  // later; the browser compiles them as they come out.
  const inflater = new DecompressionStream("deflate-raw");
  const writer = inflater.writable.getWriter();
  writer.write(deflated);
  writer.close();
  return WebAssembly.compileStreaming(new Response(inflater.readable, {headers: {"Content-Type": "application/wasm"}}));
})();
