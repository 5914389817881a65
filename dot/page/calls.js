// The panel of the dfs calls, the top first. Only the top frame moves
// between steps, so a step redraws O(1) frames; a jump the frames it
// changed.
/* exported makeCalls */

function makeCalls() {
  var list = byId('frames-list'), items = [], topItem = null;

  function draw(frames) {
    while (items.length > frames.length) list.removeChild(items.pop());
    // The top frame first, as the list reads; a flex list reversed would
    // lay all its frames out again at each call.
    while (items.length < frames.length) {
      items.push(list.insertBefore(element('li'), list.firstChild));
    }
    for (var i = frames.length - 1; i >= 0; --i) {
      var item = items[i], words = frames[i].text;
      if (item.textContent === words && i < frames.length - 1) break;
      item.textContent = words;
    }
    if (topItem) topItem.classList.remove('top');
    topItem = items[frames.length - 1] || null;
    if (topItem) topItem.classList.add('top');
    byId('frames-none').hidden = frames.length > 0;
  }

  function showPanel(shown) { byId('frames-panel').hidden = !shown; }

  return { draw: draw, showPanel: showPanel };
}
