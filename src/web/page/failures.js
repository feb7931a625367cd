'use strict';
// What went wrong, told as the user can act on it: the reason that picks
// the message in the window's place when the core cannot be loaded, and the
// cause the offline note gives. Choices only, from what the browser and the
// server answered; the words are the page's data (texts.json: the failure
// messages are written into the markup, the offline note's causes come in
// the first frame's data).
const pageFailures = (() => {
  // A failure: its reason picks the message (network, server, disk,
  // browser or policy). One that a reload puts right (a page that must
  // start afresh) is marked so for 「もう一度」.
  const failure = (reason, detail, reload = false) => Object.assign(new Error(detail), { reason, reload });

  // A script of the page's that would not load. answer: the server's answer
  // when asked for it again (to tell a missing file from a missing
  // network), null where none came.
  const scriptFailure = (file, fromDisk, answer) => fromDisk ? failure('disk', `${file}: not beside the page`)
    : answer ? failure('server', `${file}: ${answer.ok ? 'not runnable' : answer.status}`)
    : failure('network', `${file}: no answer`);

  // The server's security policy may forbid compiling WebAssembly: the
  // browser says so in the error, or at least in a report of the violation
  // (reported).
  const refusedByPolicy = (error, reported) =>
    reported || /Content.Security.Policy|\bCSP\b|unsafe-eval/i.test(error.message);
  // A core that would not compile, unless its failure was already told.
  const compileFailure = (error, file, fromDisk, reported) => error.reason ? error
    : refusedByPolicy(error, reported) ? failure('policy', `${file}: ${error.message}`, true)
    : failure(fromDisk ? 'disk' : 'server', `${file}: not this build's core (${error.message})`);

  // Why no offline copy can be made, as the note beside the window says it
  // (texts: the first frame's offline texts).
  const filled = (text, values) => text.replace(/\{(\w+)\}/g, (place, name) => values[name]);
  const offlineNote = (texts, why) => texts.lead + why;
  // Storage the browser will not give, by the error's own name: full (the
  // origin's quota, the disk), or refused by the user's settings (blocked
  // cookies: Chromium refuses the worker as not supported, Firefox as
  // insecure). Asked only once the server is seen to have sent the worker
  // right, where nothing of the server's is left to blame.
  const refusals = ['SecurityError', 'NotSupportedError'];
  const storageWhy = (texts, error) => !error ? null
    : error.name === 'QuotaExceededError' ? texts.storageFull
    : refusals.includes(error.name) ? texts.storageRefused : null;
  // No worker to be had at all: not a secure page, or asking for them threw
  // (error).
  const whyNoWorker = (texts, secure, error) => !secure ? texts.notSecure
    : storageWhy(texts, error) || texts.noWorkers;
  // The worker refused (error: the registration's): its file asked of the
  // server again (answer: whether it was ok or redirected, its status and
  // Content-Type, or null where nothing came) tells a fault of the server's
  // from the browser's refusal.
  const whyRefused = (texts, answer, error) => {
    if (!answer)
      return texts.workerNotArrived;
    if (!answer.ok)
      return filled(texts.workerMissing, { status: answer.status });
    if (answer.redirected)
      return texts.workerRedirected;
    const type = (answer.type || '').split(';')[0].trim();
    if (!/javascript/.test(type))
      return filled(texts.workerNotScript, { type: type || texts.noType });
    return storageWhy(texts, error) || texts.workerFailed;
  };
  // The worker started but could not keep the build (error: its own
  // answer, undefined where none came): the storage, else the site's files.
  const whyNotKept = (texts, error) => storageWhy(texts, error) || texts.filesIncomplete;

  return { failure, scriptFailure, refusedByPolicy, compileFailure, offlineNote, whyNoWorker, whyRefused, whyNotKept };
})();
if (typeof module === 'object')
  module.exports = pageFailures;
