// The panel of what the search and the report printed: the output so far,
// its newest line marked and kept in view. A step redraws the lines it
// changed; a jump back removes the lines after it.
/* exported makeOutput */

function makeOutput(data) {
  var lines = byId('output-lines'), box = byId('output-box'), items = [];

  function draw(out, step) {
    var count = out[0], length = out[1];
    while (items.length > count) lines.removeChild(items.pop());
    for (var i = 0; i < count; ++i) {
      if (i === items.length) items.push(lines.appendChild(element('div', 'out-line')));
      var full = data.output[i], text = i === count - 1 ? full.slice(0, length) : full;
      if (items[i].textContent !== text) items[i].textContent = text;
      items[i].classList.toggle('newest', !!step.new && i === count - 1);
    }
    byId('output-none').hidden = count > 0;
  }

  // Called in an animation frame, where reading the layout costs nothing.
  function keepInView() {
    box.scrollTop = box.scrollHeight;
  }

  return { draw: draw, keepInView: keepInView };
}
