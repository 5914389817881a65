// The controls: the chapters, the step buttons, play and its speed, the
// slider, the keys, the address (#step=k) and printing. They move the
// page through `go`, the renderer's; each step shown costs them O(1).
/* exported makeControls */

function makeControls(data, go) {
  var steps = data.steps, last = steps.length - 1;
  // A button for each chapter, as the data names it, that leads to its
  // first step.
  var chapterButton = {};
  data.chapters.forEach(function (chapter, i) {
    var button = element('button', '', (i + 1) + ' ' + chapter.heading);
    button.type = 'button';
    button.title = 'The first step of ' + chapter.words;
    button.addEventListener('click', function () { stepTo(chapter.firstStep - 1); });
    chapterButton[chapter.name] = byId('chapters').appendChild(button);
  });
  var chapterWords = {};
  data.chapters.forEach(function (chapter) { chapterWords[chapter.name] = chapter.words; });

  // ---- Playing.
  var timer = 0;
  function delay() { return 1000 / parseFloat(byId('speed').value); }
  function play() {
    if (timer) return;
    if (go.current() === last) go.show(0);
    var button = byId('play');
    button.textContent = '\u23F8 Pause';
    button.setAttribute('aria-pressed', 'true');
    timer = setInterval(function () { go.show(go.current() + 1); }, delay());
  }
  function pause() {
    if (!timer) return;
    clearInterval(timer);
    timer = 0;
    var button = byId('play');
    button.textContent = '\u25B6 Play';
    button.setAttribute('aria-pressed', 'false');
  }
  byId('speed').addEventListener('change', function () {
    if (timer) { pause(); play(); }
  });

  function stepTo(k) { pause(); go.show(k); }
  byId('first').addEventListener('click', function () { stepTo(0); });
  byId('back').addEventListener('click', function () { stepTo(go.current() - 1); });
  byId('next').addEventListener('click', function () { stepTo(go.current() + 1); });
  byId('end').addEventListener('click', function () { stepTo(last); });
  byId('play').addEventListener('click', function () { if (timer) pause(); else play(); });
  byId('slider').max = String(last);
  byId('slider').addEventListener('input', function () { stepTo(parseInt(this.value, 10)); });
  document.addEventListener('keydown', function (e) {
    if (e.altKey || e.ctrlKey || e.metaKey) return;
    var tag = e.target.tagName;
    // A focused control keeps its own keys: Space and Enter press a button,
    // the arrows move the slider or the speed.
    if ((e.key === ' ' || e.key === 'Enter') && tag === 'BUTTON') return;
    if (tag === 'INPUT' || tag === 'SELECT') return;
    if (e.key === 'p' || e.key === 'P') {
      e.preventDefault();
      if (timer) pause(); else play();
      return;
    }
    var now = go.current();
    var to = { ArrowRight: now + 1, ' ': now + 1, ArrowLeft: now - 1, Home: 0, End: last }[e.key];
    if (to === undefined) return;
    e.preventDefault();
    stepTo(to);
  });

  // Step number k is steps[k - 1].
  function fromAddress() {
    var m = /^#step=(\d+)$/.exec(location.hash);
    go.show(m ? parseInt(m[1], 10) - 1 : 0);
  }
  window.addEventListener('hashchange', fromAddress);

  // ---- Printing: the handout is the finished session, whatever step is
  // on screen; the step comes back afterwards.
  var beforePrint = -1;
  window.addEventListener('beforeprint', function () {
    pause();
    beforePrint = go.current();
    go.show(last);
  });
  window.addEventListener('afterprint', function () {
    if (beforePrint >= 0) go.show(beforePrint);
    beforePrint = -1;
  });

  // The controls as step k (steps[k]) shows them.
  var addressTimer = 0;
  function draw(k, step) {
    Object.keys(chapterButton).forEach(function (name) {
      if (name === step.chapter) chapterButton[name].setAttribute('aria-current', 'step');
      else chapterButton[name].removeAttribute('aria-current');
    });
    // Steps are numbered as the data numbers them (from 1), on screen, in
    // the address and in the steps in words alike.
    var words = chapterWords[step.chapter], of = steps[last].number;
    byId('counter').textContent = 'Step ' + step.number + ' of ' + of + ', ' + words;
    var slider = byId('slider');
    slider.value = String(k);
    slider.setAttribute('aria-valuetext', 'step ' + step.number + ' of ' + of + ', ' + words);
    byId('first').disabled = byId('back').disabled = k === 0;
    byId('next').disabled = byId('end').disabled = k === last;
    if (k === last) pause();
    // The address follows once the stepping pauses: browsers refuse a
    // flood of address changes, as a held arrow key would make.
    clearTimeout(addressTimer);
    addressTimer = setTimeout(function () {
      var address = '#step=' + steps[go.current()].number;
      if (location.hash !== address) history.replaceState(null, '', address);
    }, 150);
  }

  return { draw: draw, fromAddress: fromAddress };
}
