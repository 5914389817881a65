// The renderer of the page that directed-cycles-dot --html writes: it shows
// the walkthrough given in the page's data (the element #walk-data) one
// step at a time, through the panels' modules. It works nothing out of its
// own: the steps say what changed, and only what a step changed is
// redrawn, so a step costs O(its changes) and a jump O(the steps between),
// whatever the size of the graph.

function main() {
  var data = JSON.parse(byId('walk-data').textContent);
  // The data's shape is docs/walk-json.md's, version 2.
  if (data.version !== 2) {
    byId('sentence').textContent = 'This page\'s data is of another version (' + data.version +
      ') than its script reads (2).';
    return;
  }
  document.documentElement.classList.add('scripted');

  var steps = data.steps, last = steps.length - 1, current = -1;
  var marks = makeMarks();
  var picture = makePicture(data, marks);
  var arrays = makeArrays(data, marks);
  var lists = makeLists(data, marks, picture);
  var calls = makeCalls();
  var stacks = makeStacks(marks);
  var pass = makePass();
  var lines = makeLines(data);
  var output = makeOutput(data);
  var summary = makeSummary(data);
  var walk = makeSteps(data);
  var sentence = makeSentence(data);

  // The current line and the newest output kept in view. Run in the next
  // frame, before its layout, so that reading where they stand costs no
  // layout of its own.
  var scrollPending = false;
  function keepInView() {
    if (scrollPending) return;
    scrollPending = true;
    requestAnimationFrame(function () {
      scrollPending = false;
      lines.keepInView();
      output.keepInView();
    });
  }

  var controls = makeControls(data, { show: show, current: function () { return current; } });

  function show(k) {
    k = Math.max(0, Math.min(last, k));
    if (k === current) return;
    walk.go(current, k);
    current = k;
    var step = steps[k], state = walk.state, dirty = walk.takeDirty();
    arrays.draw(state, dirty.vertices);
    picture.drawVertices(state, dirty.vertices);
    lists.drawLists(state, dirty.lists);
    lists.drawRoles(state, dirty.entries);
    calls.draw(state.frames);
    stacks.draw(state);
    output.draw(state.out);
    pass.draw(step);
    calls.showPanel(!!state.panels.calls);
    marks.clearCurrent();
    picture.markCurrent(step);
    lists.markCurrent(step);
    arrays.markCurrent(step);
    stacks.markCurrent(step);
    picture.markEnding(!!state.panels.ending);
    lines.draw(step);
    marks.showLegend();
    sentence.show(step.sentence);
    summary.show(!!state.panels.summary);
    keepInView();
    controls.draw(k, step);
  }

  sentence.fit();
  controls.fromAddress();
  picture.fit();
}

main();
