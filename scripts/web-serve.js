// Serves the browser build on localhost: static files, with the stored gzip copy (FILE.gz) sent as
// Content-Encoding: gzip to browsers that accept it.
// Usage: node scripts/web-serve.js SITE_DIR [PORT]; PORT 0 picks a free one. Prints the address.
"use strict";
const fs = require("fs");
const http = require("http");
const path = require("path");

const TYPES = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm", ".data": "application/octet-stream", ".png": "image/png",
  ".webmanifest": "application/manifest+json", ".json": "application/json",
};

function serve(root, port, onListening) {
  const server = http.createServer((request, response) => {
    let name = decodeURIComponent(new URL(request.url, "http://localhost").pathname);
    if (name.endsWith("/")) name += "index.html";
    const file = path.join(root, path.normalize(name));
    if (!file.startsWith(root + path.sep)) {
      response.writeHead(403).end();
      return;
    }
    // Revalidated on every request: the offline copy is the service worker's business, and a new
    // build must reach it at once.
    const headers = {"Content-Type": TYPES[path.extname(file)] || "application/octet-stream",
                     "Cache-Control": "no-cache"};
    let body = file;
    if (/\bgzip\b/.test(request.headers["accept-encoding"] || "") && fs.existsSync(file + ".gz")) {
      body = file + ".gz";
      headers["Content-Encoding"] = "gzip";
      headers["Vary"] = "Accept-Encoding";
    }
    fs.stat(body, (error, stat) => {
      if (error || !stat.isFile()) {
        response.writeHead(404, {"Content-Type": "text/plain"}).end("not found\n");
        return;
      }
      headers["Content-Length"] = stat.size;
      response.writeHead(200, headers);
      if (request.method === "HEAD") response.end();
      else fs.createReadStream(body).pipe(response);
    });
  });
  server.listen(port, "127.0.0.1", () => onListening(server));
  return server;
}

module.exports = {serve};

if (require.main === module) {
  const root = path.resolve(process.argv[2] || "build/web");
  if (!fs.existsSync(path.join(root, "sawfly.js"))) {
    console.error("web-serve: no build in " + root + ": run scripts/web.sh first");
    process.exit(1);
  }
  serve(root, Number(process.argv[3] || 8080), (server) => {
    console.log("Sawfly: http://localhost:" + server.address().port + "/ (Ctrl-C stops)");
  });
}
