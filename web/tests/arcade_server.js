// Starts arcade-server on a free loopback port, serving the built web client, with one account made by add-user.
'use strict';
const { spawn, execFileSync } = require('child_process');

function startServer({ exe, assets, dataDir, site, login, password }) {
  const common = ['--assets', assets, '--data-dir', dataDir, '--password-cost', 'min'];
  if (login)
    execFileSync(exe, [...common, 'add-user', login, 'Игрок'], { input: password + '\n', stdio: ['pipe', 'ignore', 'inherit'] });
  const child = spawn(exe, [...common, '--listen', '127.0.0.1:0', '--web-dir', site, '--quiet'],
                      { stdio: ['ignore', 'ignore', 'pipe'] });
  return new Promise((resolve, reject) => {
    let log = '';
    child.stderr.on('data', d => {
      log += d;
      const m = /^PORT (\d+)/m.exec(log);
      if (m) resolve({ child, url: `http://127.0.0.1:${m[1]}/` });
    });
    child.on('exit', code => reject(new Error('arcade-server ended (' + code + '): ' + log)));
  });
}

// Chromium as the tests and benchmarks run it: Debian's, headless, WebGL in software.
const CHROMIUM = { executablePath: '/usr/bin/chromium',
                   args: ['--no-sandbox', '--use-gl=swiftshader', '--enable-unsafe-swiftshader'] };

module.exports = { startServer, CHROMIUM };
