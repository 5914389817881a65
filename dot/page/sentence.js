// The sentence of the step, in a box as tall as the session's tallest
// sentence, so that the boxes below it keep their size from step to step.
// The tallest is found among the longest few by length, each laid out
// once: O(the steps) to find them, O(1) layouts; again when the window's
// width changes.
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

  var shown = '', width = -1;
  function fit() {
    if (box.clientWidth === width) return;
    width = box.clientWidth;
    box.style.minHeight = '';
    var tallest = 0;
    longest.forEach(function (text) {
      box.textContent = text;
      tallest = Math.max(tallest, box.offsetHeight);
    });
    box.textContent = shown;
    box.style.minHeight = tallest + 'px';
  }
  window.addEventListener('resize', fit);

  function show(text) {
    shown = text;
    box.textContent = text;
  }

  return { show: show, fit: fit };
}
