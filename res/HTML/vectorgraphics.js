// The drawing library of the web pages Tovi PDF Reader writes. A page block
// calls it from a script element inside the block: new jsGraphics() lays a
// canvas over the block, under the text that follows the script, and the
// calls draw into it in points of the page (the block's own units) when
// paint() is called.
function jsGraphics() {
  var script = document.currentScript;
  var box = script && script.parentNode ? script.parentNode : document.body;
  // The page block counts a point of the page as a CSS pixel.
  var pixelsPerPoint = 1;
  var ratio = window.devicePixelRatio || 1;
  var width = Math.max(1, box.clientWidth), height = Math.max(1, box.clientHeight);
  var canvas = document.createElement("canvas");
  canvas.className = "shapes";
  canvas.width = Math.ceil(width * ratio);
  canvas.height = Math.ceil(height * ratio);
  canvas.style.position = "absolute";
  canvas.style.left = "0";
  canvas.style.top = "0";
  canvas.style.width = width + "px";
  canvas.style.height = height + "px";
  if (script && script.parentNode === box)
    box.insertBefore(canvas, script);
  else
    box.appendChild(canvas);
  var context = canvas.getContext("2d");
  context.scale(ratio * pixelsPerPoint, ratio * pixelsPerPoint);
  var color = "#000000", stroke = 1, pending = [];

  this.setColor = function (c) { color = String(c); };
  this.setStroke = function (w) { stroke = Math.max(0, Number(w) || 0); };
  this.fillRect = function (x, y, w, h) {
    var c = color;
    pending.push(function () {
      context.fillStyle = c;
      context.fillRect(x, y, w, h);
    });
  };
  this.fillPolygon = function (xs, ys) {
    var c = color, n = Math.min(xs.length, ys.length);
    if (n < 1)
      return;
    pending.push(function () {
      context.fillStyle = c;
      context.beginPath();
      context.moveTo(xs[0], ys[0]);
      for (var i = 1; i < n; ++i)
        context.lineTo(xs[i], ys[i]);
      context.closePath();
      context.fill();
    });
  };
  this.drawLine = function (x1, y1, x2, y2) {
    var c = color, w = stroke;
    pending.push(function () {
      context.strokeStyle = c;
      context.lineWidth = w;
      context.beginPath();
      context.moveTo(x1, y1);
      context.lineTo(x2, y2);
      context.stroke();
    });
  };
  this.paint = function () {
    for (var i = 0; i < pending.length; ++i)
      pending[i]();
    pending = [];
  };
}
