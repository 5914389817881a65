// The panel of what the search and the report printed: the output so far,
// its newest line marked and kept in view. A step redraws the lines it
// changed; a jump back removes the lines after it.
/* exported makeOutput */

function makeOutput(data) {
  var lines = byId('output-lines'), box = byId('output-box'), items = [];

  // The first out.lines lines, the last of them cut to out.length bytes.
  function draw(out) {
    var count = out.lines, length = out.length;
    while (items.length > count) lines.removeChild(items.pop());
    for (var i = 0; i < count; ++i) {
      if (i === items.length) items.push(lines.appendChild(element('div', 'out-line')));
      var full = data.output[i].text, text = i === count - 1 ? full.slice(0, length) : full;
      if (items[i].textContent !== text) items[i].textContent = text;
      items[i].classList.toggle('newest', out.printed && i === count - 1);
    }
    byId('output-none').hidden = count > 0;
  }

  // Called in an animation frame, where reading the layout costs nothing.
  function keepInView() {
    box.scrollTop = box.scrollHeight;
  }

  return { draw: draw, keepInView: keepInView };
}
