// The sentence of the step, in a box as tall as the session's tallest
// sentence, so that the boxes below it keep their size from step to step.
// The tallest is found among the longest few by length, each laid out
// once: O(the steps) to find them, O(1) layouts of one element; again when
// the window's width changes.
/* exported makeSentence */

function makeSentence(data) {
  var box = byId('sentence'), longest = [], tried = 8;
  data.steps.forEach(function (step) {
    var text = step.sentence;
    if (longest.length < tried || text.length > longest[longest.length - 1].length) {
      longest.push(text);
      longest.sort(function (a, b) { return b.length - a.length; });
      if (longest.length > tried) longest.pop();
    }
  });

  // Each measured in a hidden copy of the box, taken out of the flow, so
  // that laying it out lays out nothing else of the page.
  var width = -1;
  function fit() {
    if (box.offsetWidth === width) return;
    width = box.offsetWidth;
    var probe = element('p');
    probe.id = 'sentence-probe';
    probe.setAttribute('aria-hidden', 'true');
    probe.style.width = width + 'px';
    document.body.appendChild(probe);
    var tallest = 0;
    longest.forEach(function (text) {
      probe.textContent = text;
      tallest = Math.max(tallest, probe.getBoundingClientRect().height);
    });
    document.body.removeChild(probe);
    // Rounded up: a box a fraction of a pixel short of a sentence would
    // grow and shrink by that fraction, and everything below with it.
    box.style.minHeight = Math.ceil(tallest) + 'px';
  }
  window.addEventListener('resize', fit);

  function show(text) {
    box.textContent = text;
  }

  return { show: show, fit: fit };
}
