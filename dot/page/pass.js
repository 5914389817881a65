// The panel of the pass of the entry loop: what was typed, the pair read
// and the program's reply, as the step gives them. O(the pass's text) a
// step.
/* exported makePass */

function makePass() {
  function draw(step) {
    var p = step.pass;
    byId('pass-panel').hidden = !p;
    if (!p) return;
    byId('pass-typed').textContent = p.typed;
    byId('pass-typed').classList.toggle('absent', p.typedAbsent);
    byId('pass-pair').textContent = p.pair;
    byId('pass-reply').textContent = p.reply;
  }

  return { draw: draw };
}
