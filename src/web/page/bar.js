'use strict';
// The bar beside the window: the full-screen control, outside the window
// and after its keys in the Tab order, which enters the browser's full
// screen and leaves it (as Esc does), shown only where the page may fill
// the screen; and the note that the page cannot be kept for offline use.
// The bar stands beside the window only when it holds something.
const pageBar = (() => {
  // refit() places the window again in the room, for a bar shown or gone.
  const bar = (refit) => {
    const element = document.getElementById('board-bar');
    const note = document.getElementById('offline-note');
    const fullScreen = document.getElementById('full-screen');
    const root = document.documentElement;
    const filling = () => document.fullscreenElement || document.webkitFullscreenElement || null;
    fullScreen.hidden = !(document.fullscreenEnabled || document.webkitFullscreenEnabled);
    fullScreen.addEventListener('click', () => {
      const change = filling() ? (document.exitFullscreen || document.webkitExitFullscreen).call(document)
        : (root.requestFullscreen || root.webkitRequestFullscreen).call(root);
      Promise.resolve(change).catch((error) => console.info('full screen:', error.message));
    });
    const filled = () => {
      fullScreen.setAttribute('aria-pressed', String(!!filling()));
      refit();
    };
    document.addEventListener('fullscreenchange', filled);
    document.addEventListener('webkitfullscreenchange', filled);
    const show = () => {
      element.hidden = fullScreen.hidden && note.hidden;
      refit();
    };
    element.hidden = fullScreen.hidden;
    return {
      show,
      hide: () => { element.hidden = true; },
      note: (text) => {
        note.textContent = text;
        note.hidden = false;
        show();
      },
    };
  };
  return { bar };
})();
