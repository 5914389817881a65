// The panel of the program's lines: the line of the step highlighted and
// kept in view. O(1) a step.
/* exported makeLines */

function makeLines(data) {
  // The lines by their names, which the steps give.
  var list = byId('lines-list'), box = byId('lines-box'), items = {};
  data.lines.forEach(function (line) {
    var item = element('li', '', line.text);
    item.setAttribute('data-label', line.label);
    items[line.name] = list.appendChild(item);
  });

  var shown = '';
  function draw(step) {
    if (step.line === shown) return;
    if (items[shown]) items[shown].removeAttribute('aria-current');
    shown = step.line;
    if (items[shown]) items[shown].setAttribute('aria-current', 'step');
  }

  // The current line whole in view, a third of the room left above it
  // where there is room. Called in an animation frame, where reading the
  // layout costs nothing.
  function keepInView() {
    var item = items[shown];
    if (!item) return;
    var top = item.offsetTop, bottom = top + item.offsetHeight;
    if (top < box.scrollTop || bottom > box.scrollTop + box.clientHeight) {
      var above = Math.max(0, (box.clientHeight - item.offsetHeight) / 3);
      box.scrollTop = Math.max(top - above, 0);
    }
  }

  return { draw: draw, keepInView: keepInView };
}
