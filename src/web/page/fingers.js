'use strict';
// The keys as pressed: what fingers press is the core's decision, told
// where each finger lands and lifts (the browser's click needs a single
// touch, so that two fingers on two keys would press one). The mouse, a pen
// and the keyboard (Space, Enter) keep the button's own click.
const pageFingers = (() => {
  // withCore(job) runs job(core) once the core is ready; press(key) presses
  // a key. Gives the keys' buttons, in the layout's order.
  const listen = (win, layout, withCore, press) => {
    const buttons = win.querySelectorAll('.key');
    // The buttons stand in the order of the layout's keys.
    const keyOf = new Map(layout.keys.map((key, i) => [buttons[i], key.key]));
    const keyUnder = (event) => keyOf.get(event.target.closest && event.target.closest('.key')) || 0;
    const touched = (handler) => (event) => event.pointerType === 'touch' && handler(event);
    addEventListener('pointerdown', touched((event) => {
      // Without the implicit capture, the lift is seen where the finger is.
      if (event.target.hasPointerCapture(event.pointerId))
        event.target.releasePointerCapture(event.pointerId);
      const [finger, key] = [event.pointerId, keyUnder(event)];
      withCore((core) => core.fingerDown(finger, key));
    }));
    addEventListener('pointerup', touched((event) => {
      const [finger, key] = [event.pointerId, keyUnder(event)];
      withCore((core) => {
        const pressed = core.fingerUp(finger, key);
        if (pressed)
          press(pressed);
      });
    }));
    addEventListener('pointercancel', touched((event) => {
      const finger = event.pointerId;
      withCore((core) => core.fingerCancel(finger));
    }));
    // The keyboard presses a button as the browser's button does (Enter as
    // it goes down, Space as it comes up), but a key held down presses once,
    // as on every face: the browser would click again at each repeat of
    // Enter. On every button: the keys and the control beside the window.
    addEventListener('keydown', (event) => {
      const pressing = event.key === 'Enter' || event.key === ' ';
      if (event.repeat && pressing && event.target.closest && event.target.closest('button'))
        event.preventDefault();
    });
    for (const [button, key] of keyOf) {
      // The touch has pressed the key: no click of the browser's after it.
      button.addEventListener('touchend', (event) => event.cancelable && event.preventDefault());
      button.addEventListener('click', (event) => {
        if (event.pointerType !== 'touch')
          withCore(() => press(key));
      });
      button.addEventListener('contextmenu', (event) => event.preventDefault());
    }
    return [...buttons];
  };
  return { listen };
})();
